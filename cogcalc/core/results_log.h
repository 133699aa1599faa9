// The results log: the chosen result texts of the last computation written to
// a text file, section by section, through the work file "temp.tmp".
//
// A save runs in two passes. First "temp.tmp" in the current directory is
// created (or emptied) and each chosen section is written to it, in the order
// centre, partial centres, partial deviations, line deviations:
//
//   *************************************      (37 asterisks)
//       Vypočítaná poloha těžiště              (four blanks, then the title)
//   *************************************
//                                              (empty)
//   T = (0; 2; 0)                              (the text as the label holds it)
//                                              (empty)
//                                              (empty)
//
// Every one of these seven lines is ended by CR LF; the LF line breaks inside
// a text are written as they are. Then the log is created (or emptied) and
// "temp.tmp", read back byte by byte, is copied into it so that every line
// ends in exactly one CR LF: a text "a\nb" gives the log lines "a" and "b", a
// text "a\n" gives "a" and an empty line. The work file stays on disk. With no
// section chosen both files are empty.
//
// The log is replaced whole or not at all (file_writer.h): a log of ours
// gets a new file that takes its name once complete and on disk; another
// owner's log, one with a second hard link or in a folder that takes no new
// file is written in place, its owner, mode and links kept. A link named as
// the log is kept and the file it leads to replaced. A device or FIFO named
// as the log ("/dev/null") is written directly.
//
// One save at a time uses a folder's work file: the whole save holds an
// exclusive lock on "temp.tmp" (flock, record locks, or a lock file beside it
// where the disk has neither). A save that cannot get it within 2 s (another
// window saving into the same folder) fails with EInOutError 32 and
// kWorkFileBusyMessage, before either file is touched. "temp.tmp" must be a
// regular file: a FIFO, socket or device of that name is refused (5, with a
// message naming it); one we may not write is replaced by a new one where the
// folder lets us, group-writable in a group-writable folder.
//
//   section            header title                  Form1 label
//   centre             Vypočítaná poloha těžiště     finalvystup
//   partialCentres     Poloha dílčích těžišť         vystup
//   partialDeviations  Odchylky dílčích těžišť       Label17
//   lineDeviations     Odchylky přímek zavěšení      Label22
//
// Texts are UTF-8 and go to the files as Windows-1250 bytes (ž is 0x9E).
// The coordinates the results were computed from (suspension_coordinates.h)
// make one more section when they are given, before all the others:
//
//   coordinates        Souřadnice bodů přímek zavěšení
//
// Without them the log holds the four result sections alone.
// The first failing file operation ends the save: the files it holds open are
// closed and EInOutError is raised; the work file keeps what was written, the
// log what it held before the save. So a bad
// log name ("", a missing folder, a folder, over 259 characters) fails after
// "temp.tmp" is complete and closed, and a current directory where
// "temp.tmp" cannot be created fails before the log is touched. A log name
// that leads to the file "temp.tmp" leads to ("temp.tmp", "./temp.tmp", a
// hard or symbolic link either way) fails the same way as a log in use,
// EInOutError 32 ("I/O error 32"), before anything is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cogcalc {

inline constexpr std::string_view kWorkFileName = "temp.tmp";
inline constexpr std::string_view kWorkFileBusyMessage = "Soubor temp.tmp právě ukládá jiné okno";

// Which sections go into the log (the ticks of CheckBox2 to CheckBox5).
struct LogSections {
    bool centre = true;
    bool partialCentres = true;
    bool partialDeviations = true;
    bool lineDeviations = true;
};

// The four result texts as the measurement window shows them, LF-separated.
struct ResultCaptions {
    std::string centre;            // finalvystup
    std::string partialCentres;    // vystup
    std::string partialDeviations; // Label17
    std::string lineDeviations;    // Label22
};

// logName is used as typed: relative names resolve against the current
// directory, like "temp.tmp". coordinates is the text of the coordinates
// section, or nothing for a log without it.
void SaveResultsLog(const LogSections& sections, const ResultCaptions& captions,
                    const std::string& logName,
                    const std::optional<std::string>& coordinates = std::nullopt);

} // namespace cogcalc
