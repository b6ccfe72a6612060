// The commercial wizard end to end: generated legacy files, `orbamig importar` / `precios`,
// then the target database and the run report.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "BaseComercial.h"
#include "commercial/Mascaras.h"
#include "commercial/NuevosCodigos.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::comercial {
namespace {

namespace fs = std::filesystem;
using Filas_ = std::vector<std::vector<std::string>>;

using prueba::Citado;

// Every test starts from the same generated legacy files: genera_datos runs into the test
// directory with scale 1 and seed 1.
class ImportarCli : public prueba::BaseComercial {
 protected:
  void SetUp() override {
    BaseComercial::SetUp();
    fs::path bin = ORBAMIG_BINARY_DIR;
    if (!fs::exists(bin / "orbamig") || !fs::exists(bin / "genera_datos"))
      GTEST_SKIP() << "faltan orbamig o genera_datos en " << bin;
    std::string gen = fmt::format("{} --dir {} --escala 1 --semilla 1 >/dev/null",
                                  Citado(bin / "genera_datos"), Citado(dir.Ruta()));
    // If generation fails, the ASSERT stops SetUp and the test body does not run.
    ASSERT_EQ(std::system(gen.c_str()), 0);
  }
  fs::path DatosGenerados() const { return dir / "ORBA" / "DATOS"; }

  int Importar(const std::string& grupos) {
    // `grupos` goes in unquoted, so a caller can append more options after the groups, as
    // "--deposito 1" does.
    return Corre("importar", fmt::format("--dir {} --grupos {}", Citado(dir / "ORBA"), grupos));
  }
  // Every converter of the report accounts for each record read.
  void CuentasCierran() {
    ASSERT_TRUE(informeJson.contains("convertidores")) << salida;
    for (const auto& c : informeJson["convertidores"]) {
      // Each converter's read count must equal its written, omitted and rejected counts added
      // together; a record counted twice or not at all breaks it.
      EXPECT_EQ(c["leidos"].get<uint64_t>(), c["escritos"].get<uint64_t>() +
                                                 c["omitidos"].get<uint64_t>() +
                                                 c["rechazados"].get<uint64_t>())
          << c.dump();
    }
  }
  uint64_t Escritos(const std::string& nombre) {
    uint64_t n = 0;
    for (const auto& c : informeJson["convertidores"])
      if (c["nombre"].get<std::string>().rfind(nombre, 0) == 0) n += c["escritos"].get<uint64_t>();
    return n;
  }
  std::vector<std::string> Mensajes() { return informeJson["mensajes"]; }
};

TEST_F(ImportarCli, NadaMarcadoSoloFinalizado) {
  // The shell turns "\"\"" into an empty argument: no group is marked.
  EXPECT_EQ(Importar("\"\""), 0) << salida;
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"FINALIZADO"});
  EXPECT_TRUE(informeJson["convertidores"].empty());
}

TEST_F(ImportarCli, GrupoDesconocidoSeRechazaConMensaje) {
  // Status 2 for an unknown group, and the run stops before any group: TA_Estados stays empty
  // although "tablas" was also named.
  EXPECT_EQ(Importar("tablas,facturas"), 2);
  EXPECT_NE(salida.find("facturas"), std::string::npos) << salida;
  EXPECT_EQ(Uno("select count(*) from TA_Estados"), "0");
}

TEST_F(ImportarCli, TablasYCajaCancelado) {
  EXPECT_EQ(Importar("cheques,tablas"), 0) << salida;
  CuentasCierran();
  // The "cheques" group gives only the "Caja cancelado" message before the closing one.
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{"Caja cancelado", "FINALIZADO"}));
  EXPECT_NE(Uno("select count(*) from TA_Estados"), "0");
  EXPECT_EQ(Filas("select IDMotivoVta, Descripcion from V_TA_MotivoVta order by 1"),
            Filas("select IDMotivoCpra, Descripcion from V_TA_MotivoCpra order by 1"));
  auto antes = Filas("select count(*) from TA_Estados union all select count(*) from V_TA_Bancos");
  // A second run of the tables leaves the row counts of TA_Estados and V_TA_Bancos as they were.
  EXPECT_EQ(Importar("tablas"), 0) << salida;
  EXPECT_EQ(Filas("select count(*) from TA_Estados union all select count(*) from V_TA_Bancos"),
            antes);
}

TEST_F(ImportarCli, ProveedoresClientesVendedoresYContactos) {
  EXPECT_EQ(Importar("clientes,proveedores,vendedores,contactos"), 0) << salida;
  CuentasCierran();
  ASSERT_EQ(informeJson["convertidores"].size(), 4u);
  // The first converter is the suppliers' pass, although "clientes" was named first.
  EXPECT_NE(informeJson["convertidores"][0]["nombre"].get<std::string>().find("PR"),
            std::string::npos);
  EXPECT_EQ(Uno("select count(*) from MA_CUENTAS where TipoVista = 'PR' and Codigo like '21101%'"),
            std::to_string(Escritos("ImportaMaestros (PR)")));
  EXPECT_EQ(Uno("select count(*) from MA_CUENTAS where TipoVista = 'CL' and Codigo like '11201%'"),
            std::to_string(Escritos("ImportaMaestros (CL)")));
  // The join count equals the chart's count, so every account has its MA_CUENTASADIC row.
  EXPECT_EQ(Uno("select count(*) from MA_CUENTAS m join MA_CUENTASADIC a on a.Codigo = m.Codigo"),
            Uno("select count(*) from MA_CUENTAS"));
  EXPECT_EQ(Uno("select count(*) from V_TA_VENDEDORES"),
            std::to_string(Escritos("ImportaMaestros (VE)")));
  EXPECT_NE(Uno("select count(*) from MA_CONTACTOS"), "0");
  // Every translation line names an account of its kind that the run wrote.
  auto lineas = prueba::LeeLineas(DatosGenerados() / kArchivoNuevosCodigos);
  EXPECT_FALSE(lineas.empty());
  for (const std::string& l : lineas) {
    // A translation line holds the type in its first two characters and the new code from offset
    // 17, whose trailing blanks are trimmed.
    std::string tipo = l.substr(0, 2), nuevo = l.substr(17);
    nuevo.erase(nuevo.find_last_not_of(' ') + 1);
    if (tipo == "CL" || tipo == "PR") {
      EXPECT_EQ(Uno("select TipoVista from MA_CUENTAS where Codigo = '" + nuevo + "'"), tipo) << l;
    }
  }
}

TEST_F(ImportarCli, ArticulosYListaDePrecios) {
  EXPECT_EQ(Importar("articulos"), 0) << salida;
  CuentasCierran();
  // Every article code is stored at its full width of 25 characters.
  EXPECT_EQ(Uno("select count(*) from v_ma_articulos where length(IdArticulo) <> 25"), "0");
  EXPECT_NE(Uno("select count(*) from v_ma_precios"), "0");
  // The first company keeps its codes, the following ones are prefixed.
  EXPECT_EQ(Uno("select count(*) from v_ma_precios where trim(IdArticulo) like 'ALFA.%'"), "0");
  EXPECT_NE(Uno("select count(*) from v_ma_precios where trim(IdArticulo) like 'BRAV.%'"), "0");
  EXPECT_EQ(Corre("precios", "--lista " + Citado(DatosGenerados() / "LISTA.TXT")), 0) << salida;
  CuentasCierran();
  EXPECT_NE(Escritos("ImportaPrecios"), 0u);
  // A second load of the same list fails row by row on the rows already there.
  EXPECT_EQ(Corre("precios", "--lista " + Citado(DatosGenerados() / "LISTA.TXT")), 1) << salida;
  EXPECT_EQ(Escritos("ImportaPrecios"), 0u);
}

// Every voucher written balances, carries one entry number, and no number serves two vouchers.
constexpr const char* kDescuadrados =
    "select count(*) from (select TC, Sucursal, Numero, Letra from MV_ASIENTOS where Detalle = "
    "'Ventas' group by 1, 2, 3, 4 having abs(sum(case [Debe-Haber] when 'D' then Importe else "
    "-Importe end)) > 0.001 or count(distinct [NUMERO ASIENTO]) > 1)";
// Counts entry numbers, within one period and operating month, that are shared by more than one
// voucher.
constexpr const char* kNumerosRepetidos =
    "select count(*) from (select Periodo, Mes_Operativo, [NUMERO ASIENTO] from MV_ASIENTOS "
    "group by 1, 2, 3 having count(distinct TC || Sucursal || Numero || Letra) > 1)";

TEST_F(ImportarCli, VentasYStockDeLosDatosGenerados) {
  std::string grupos = "tablas,clientes,articulos,ventas,stock --deposito 1 --motivo-stock 1";
  // Status 1 because receipts and "FP" vouchers have no mask by default; the other vouchers are
  // still written.
  EXPECT_EQ(Importar(grupos), 1) << salida;  // receipts and "FP" have no mask by default
  CuentasCierran();
  // MASCARAS.DAT holds whole records of kLargoMascara bytes.
  EXPECT_EQ(prueba::LeeArchivo(DatosGenerados() / "MASCARAS.DAT").size() % kLargoMascara, 0u);
  uint64_t asientos = Escritos("ImportaVentas");
  EXPECT_GT(asientos, 100u);
  EXPECT_EQ(Uno("select count(distinct TC || Sucursal || Numero || Letra) from MV_ASIENTOS"),
            std::to_string(asientos));
  EXPECT_EQ(Uno(kDescuadrados), "0");
  EXPECT_EQ(Uno(kNumerosRepetidos), "0");
  EXPECT_EQ(Uno("select count(*) from MV_ASIENTOS where trim(Cuenta) = ''"), "0");
  EXPECT_EQ(Uno("select count(*) from V_MV_STOCK"), std::to_string(Escritos("ImportaStock")));
  auto m = Mensajes();
  EXPECT_NE(std::find(m.begin(), m.end(), "Ventas: Proceso  Finalizado!!!"), m.end());
  // A second run adds no entry.
  std::string antes = Uno("select count(*) from MV_ASIENTOS");
  // The second sales run writes no voucher and leaves the entry count unchanged.
  EXPECT_EQ(Importar("ventas"), 1) << salida;
  EXPECT_EQ(Escritos("ImportaVentas"), 0u);
  EXPECT_EQ(Uno("select count(*) from MV_ASIENTOS"), antes);
}

TEST_F(ImportarCli, StockSinDepositoNoEscribeNada) {
  // Without --deposito the run stops with status 2 and names the missing option; neither a
  // warehouse nor any stock row is written.
  EXPECT_EQ(Importar("stock --motivo-stock 1"), 2);
  EXPECT_NE(salida.find("--deposito"), std::string::npos) << salida;
  EXPECT_EQ(Uno("select count(*) from V_TA_DEPOSITO"), "0");
  EXPECT_EQ(Uno("select count(*) from V_MV_STOCK"), "0");
}

TEST_F(ImportarCli, MascarasCreaElArchivoYMuestraLaGrilla) {
  ASSERT_EQ(Importar("tablas"), 0) << salida;
  // The file is deleted so that the `mascaras` command must create it anew.
  fs::remove(DatosGenerados() / "MASCARAS.DAT");
  EXPECT_EQ(Corre("mascaras", "--dir " + Citado(dir / "ORBA")), 0) << salida;
  size_t registros = prueba::LeeArchivo(DatosGenerados() / "MASCARAS.DAT").size() / kLargoMascara;
  EXPECT_GT(registros, 0u);
  // The grid's header starts the output, at offset 0.
  EXPECT_EQ(salida.find("C o V   | Motivo"), 0u) << salida;
  EXPECT_NE(salida.find("| Nuevo Cpte."), std::string::npos);
  size_t filas = 0;
  // Each grid row begins on a new line with "Ventas " or "Compras "; the header line is not
  // counted because it has no newline before it.
  for (size_t p = 0; (p = salida.find("\nVentas ", p)) != std::string::npos; ++p) ++filas;
  for (size_t p = 0; (p = salida.find("\nCompras ", p)) != std::string::npos; ++p) ++filas;
  EXPECT_EQ(filas, registros);
}

}  // namespace
}  // namespace orba::comercial
