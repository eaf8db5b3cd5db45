#pragma once

// The door between kiv and its saver module, for both sides: the module defines the entry, and
// the program, which loads the module, calls it through a pointer of the entry's own type.

#define KIV_SAVER_ENTRY kiv_run_saver_program
#define KIV_QUOTED(name) KIV_QUOTED_NAME(name)
#define KIV_QUOTED_NAME(name) #name

// Runs the program's modes that need Qt's GUI (the saver, the settings dialog, the message, a
// second instance's end) and ends the process.
extern "C" [[noreturn]] __attribute__((visibility("default"))) void KIV_SAVER_ENTRY(int argc,
                                                                                    char** argv);

namespace kiv::qt {

using SaverEntry = decltype(&KIV_SAVER_ENTRY);
inline constexpr char kSaverEntryName[] = KIV_QUOTED(KIV_SAVER_ENTRY);

}  // namespace kiv::qt
