"""What the Python tests and the measuring scripts share: the private X servers and
compositors, the screen-saver daemons, Wine, the base test classes, picture reading and
measuring. Both import it from the project's root, as harness.xsession."""
