#pragma once
// The column names the product treats as dates wherever it meets them in a statement.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orba {

// Letter case ignored.
bool EsNombreColumnaFecha(std::string_view columna);

// The date columns of a schema by table, names upper-cased (what a connection learns from its
// catalog).
using FechasPorTabla = std::map<std::string, std::set<std::string>>;
// True when `columna` is a date column of one of `tablas`, or of any table when none is given
// (letter case ignored).
bool FechaEnTablas(const FechasPorTabla& fechas, const std::vector<std::string>& tablas,
                   std::string_view columna);

}  // namespace orba
