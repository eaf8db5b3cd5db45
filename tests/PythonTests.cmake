# One CTest test per test method of a Python unittest module, so that a failure names its
# case. Each module holds one test class; it imports from the project's root, as harness.xsession.
#
#   kiv_add_python_tests(MODULE module DIRECTORY dir LABEL label
#     [ENVIRONMENT var=value...] [RESOURCE_LOCK lock] [FIXTURES_REQUIRED fixture]
#     [TIMEOUT seconds])
function(kiv_add_python_tests)
  cmake_parse_arguments(arg "" "MODULE;DIRECTORY;LABEL;RESOURCE_LOCK;FIXTURES_REQUIRED;TIMEOUT"
    "ENVIRONMENT" ${ARGN})
  set(source ${arg_DIRECTORY}/${arg_MODULE}.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(STRINGS ${source} class_line REGEX "^class [A-Za-z0-9_]+\\(")
  string(REGEX REPLACE "^class ([A-Za-z0-9_]+).*" "\\1" class "${class_line}")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  file(STRINGS ${source} test_lines REGEX "^    def test_")
  foreach(line IN LISTS test_lines)
    string(REGEX REPLACE "^    def (test_[A-Za-z0-9_]+).*" "\\1" test "${line}")
    set(name ${arg_LABEL}.${arg_MODULE}.${test})
    add_test(NAME ${name}
      COMMAND ${Python3_EXECUTABLE} -m unittest -v ${arg_MODULE}.${class}.${test}
      WORKING_DIRECTORY ${arg_DIRECTORY})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "${arg_ENVIRONMENT};PYTHONPATH=${PROJECT_SOURCE_DIR};PYTHONDONTWRITEBYTECODE=1"
      TIMEOUT ${arg_TIMEOUT}
      LABELS ${arg_LABEL})
    if(arg_RESOURCE_LOCK)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK ${arg_RESOURCE_LOCK})
    endif()
    if(arg_FIXTURES_REQUIRED)
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${arg_FIXTURES_REQUIRED})
    endif()
  endforeach()
endfunction()
