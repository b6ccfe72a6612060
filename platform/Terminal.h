#pragma once
// The terminal, for interactive front ends: whether a standard stream is a terminal, its width,
// and reading a line without echo (passwords).
#include <optional>
#include <string>

namespace orba::plataforma {

enum class Flujo { Entrada, Salida, Error };

bool EsTerminal(Flujo flujo);
// Columns of the terminal on standard error; 80 when unknown.
int AnchoTerminal();
// A line from standard input with echo off when it is a terminal; nothing at end of input.
std::optional<std::string> LeeLineaOculta();

}  // namespace orba::plataforma
