/*
 * Directory names join two random_device draws under the system temp path, so concurrent tests do
 * not share one. The helpers work in binary mode so CRLF bytes pass through unchanged.
 */
#pragma once
// A fresh temporary directory per test, removed afterwards, and small file helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace orba::legacy::prueba {

class DirectorioTemporal : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("orbamig-legado-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path Escribe(std::string_view nombre, std::string_view bytes) {
    std::filesystem::path ruta = dir_ / std::string(nombre);
    // Parent directories are created first, so nested names such as "ORBA/DATOS/X.BTR" work.
    std::filesystem::create_directories(ruta.parent_path());
    // Binary mode writes the bytes as given, with no newline translation.
    std::ofstream(ruta, std::ios::binary) << bytes;
    return ruta;
  }
  static std::string Lee(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  std::filesystem::path dir_;
};

}  // namespace orba::legacy::prueba
