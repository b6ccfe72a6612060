/*
 * Constant pools of Spanish surnames, given names, streets, towns, business names and company
 * suffixes that generated records draw from. The entries carry accented letters, ñ, apostrophes
 * and inner blanks, and reach the files only after the CP850 conversion done when a field is
 * placed in a record body.
 */
#pragma once
// Word pools for names, streets and places: Spanish text with accented letters, ñ and
// apostrophes, as the legacy files hold them.
#include <array>
#include <string_view>

namespace orba::genera {

// The family-member writer picks from it with an index bounded by size() - 1, so entries can be
// added or removed without touching that code.
inline constexpr std::array<std::string_view, 32> kApellidos = {
    "González", "Rodríguez", "Fernández", "López",   "Martínez", "García", "Pérez",    "Sánchez",
    "Gómez",    "Díaz",      "Muñoz",     "Álvarez", "Romero",   "Suárez", "D'Angelo", "O'Connor",
    "Ibáñez",   "Peña",      "Castaño",   "Núñez",   "Benítez",  "Acuña",  "Ferreyra", "Giménez",
    "Ojeda",    "Quiroga",   "Sosa",      "Toledo",  "Villalba", "Zúñiga", "Báez",     "Cañete"};

// Family members are picked with Entre(0, 15), so this pool and the women's one must keep at least
// 16 entries; multi-word names such as "Juan Martín" put an inner blank in the name field.
inline constexpr std::array<std::string_view, 16> kNombresVaron = {
    "José",  "Juan Martín", "Raúl",   "Andrés",  "Nicolás", "Sebastián", "Joaquín", "Iñaki",
    "Ramón", "Hernán",      "Germán", "Agustín", "Tomás",   "Rubén",     "Matías",  "Julián"};

inline constexpr std::array<std::string_view, 16> kNombresMujer = {
    "María José", "Mónica", "Inés",   "Lucía", "Begoña", "Sofía",     "Verónica", "Noemí",
    "Ángela",     "Belén",  "Raquel", "Rocío", "Marta",  "Ana Sofía", "Mariña",   "Eugenia"};

inline constexpr std::array<std::string_view, 16> kCalles = {
    "Av. Rivadavia",  "San Martín", "Belgrano",  "Güemes",    "Avenida de Mayo",  "Córdoba",
    "Entre Ríos",     "Mitre",      "Sarmiento", "Moreno",    "Pasaje O'Higgins", "Brasil",
    "Av. Libertador", "Tucumán",    "Peñaloza",  "Echeverría"};

// A town with its postal code and its province, whose code matches an entry of reference table 2
// (provinces): Bahía Blanca carries 2, Buenos Aires.
struct Localidad {
  std::string_view nombre;
  std::string_view codigoPostal;
  int provincia;  // code of the provinces table
};

// Provinces 1 to 9 each appear at least once, so every province of the reference table has a town.
inline constexpr std::array<Localidad, 12> kLocalidades = {{{"Capital Federal", "1001", 1},
                                                            {"La Plata", "1900", 2},
                                                            {"Bahía Blanca", "8000", 2},
                                                            {"Córdoba", "5000", 3},
                                                            {"Río Cuarto", "5800", 3},
                                                            {"Rosario", "2000", 4},
                                                            {"Santa Fe", "3000", 4},
                                                            {"Mendoza", "5500", 5},
                                                            {"San Miguel de Tucumán", "4000", 6},
                                                            {"Neuquén", "8300", 7},
                                                            {"Paraná", "3100", 8},
                                                            {"Añatuya", "3760", 9}}};

inline constexpr std::array<std::string_view, 10> kRazones = {
    "Panadería La Española",  "Almacén Don Ramón",     "Ferretería El Tornillo",
    "Distribuidora Peñaflor", "Supermercado Güemes",   "Librería Cervantes",
    "Farmacia Núñez",         "Carnicería Los Álamos", "Bodega D'Agostino",
    "Lácteos del Sur"};

inline constexpr std::array<std::string_view, 4> kSociedades = {"S.A.", "S.R.L.", "S.H.", "y Cía."};

}  // namespace orba::genera
