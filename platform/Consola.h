#pragma once
// The program's text is UTF-8 throughout. Where the system speaks another encoding to programs
// (Windows: arguments in UTF-16, a console with a code page of its own), these two calls, made
// first thing in main, give the program UTF-8 in and out.
#include <string>
#include <vector>

namespace orba::plataforma {

// The program's arguments in UTF-8 (as they are on POSIX systems).
std::vector<std::string> ArgumentosPrograma(int argc, char** argv);
// The program's own settings in the environment (ORBAMIG_...) read in UTF-8 from then on.
void EntornoUtf8();
// Standard output and error that are a console show the program's UTF-8 text in whatever code
// page the console has; redirected to a file or a pipe they carry UTF-8.
void PreparaConsola();

}  // namespace orba::plataforma
