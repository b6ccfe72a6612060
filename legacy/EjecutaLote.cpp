// The tool's own interpreter of the dump batch. Drive, engine and stop lines need nothing;
// "CD" changes the interpreter's directory (never the program's); "Pause" waits through the
// run's pause callback (skipped unattended); each "BUTIL -SAVE a b" dumps a into b. A missing .BTR
// file is reported and its .SEC file left as it is; a failed dump is reported per file and the
// batch goes on.
#include "legacy/EjecutaLote.h"

#include <fmt/format.h>

#include <array>
#include <chrono>

#include "legacy/BuscaArchivo.h"
#include "legacy/InterpreteLote.h"
#include "legacy/Secuencializar.h"
#include "legacy/btrieve/Volcado.h"

namespace orba::legacy {
namespace fs = std::filesystem;
namespace {

// A DOS path of the batch in native form, relative to the interpreter's directory.
fs::path Nativa(std::string_view dos, const fs::path& actual) {
  std::string s(dos);
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  fs::path p(s);
  return p.is_absolute() || actual.empty() ? p : actual / p;
}

void Avisa(EntornoLote& e, const std::string& texto) {
  e.avisos.push_back(texto);
  if (e.informe) e.informe->Aviso(texto);
}

void Rechaza(EntornoLote& e, const std::string& motivo, const std::string& texto) {
  if (e.informe) e.informe->Rechazado(motivo);
  Avisa(e, texto);
}

void Hecho(EntornoLote& e) {
  ++e.volcados;
  if (e.informe) e.informe->Escrito();
}

void ConComando(EntornoLote& e, const fs::path& btr, const fs::path& sec, const fs::path& dir) {
  auto argumentos = ArmaComandoVolcado(e.comando, btr.string(), sec.string(), dir.string());
  auto proceso = plataforma::Proceso::Inicia(argumentos, dir);
  if (!proceso) {
    e.progreso.Detalle("Error al Generar el : " + sec.string());
    Rechaza(e, "no se pudo iniciar el comando de volcado",
            fmt::format("Error al Generar el : {} (no se pudo iniciar \"{}\")", sec.string(),
                        argumentos.empty() ? std::string() : argumentos[0]));
    return;
  }
  int codigo = EsperaAnimada(*proceso, e.progreso, e.rutaLote);
  if (codigo == 0) return Hecho(e);
  Rechaza(e, "el comando de volcado falló",
          fmt::format("Error al Generar el : {} (el comando de volcado terminó con código {})",
                      sec.string(), codigo));
}

void ConLectorPropio(EntornoLote& e, const fs::path& btr, const fs::path& sec) {
  auto r = btrieve::Volcar(btr, sec);
  if (r.ok) return Hecho(e);
  Rechaza(e, "no se pudo volcar el archivo Btrieve", r.mensaje);
}

// The Btrieve file a dump line names, as found on disk; a missing one is told and left out.
std::optional<fs::path> Btrieve(EntornoLote& e, const fs::path& btrPedido,
                                const fs::path& secPedido) {
  auto btr = BuscaArchivo(btrPedido.parent_path(), btrPedido.filename().string());
  if (btr) return btr;
  if (e.informe) e.informe->Omitido("no existe el archivo Btrieve");
  Avisa(e, fmt::format("No existe el archivo {}: no se genera {}", btrPedido.string(),
                       secPedido.filename().string()));
  return std::nullopt;
}

void Vuelca(EntornoLote& e, const OrdenLote& o, const fs::path& actual) {
  if (e.informe) e.informe->Leido();
  e.progreso.Avance(++e.leidos);
  fs::path btrPedido = Nativa(o.a, actual), secPedido = Nativa(o.b, actual);
  e.progreso.Detalle("Secuencializando " + btrPedido.string());
  auto btr = Btrieve(e, btrPedido, secPedido);
  if (!btr) return;
  fs::path sec = RutaArchivo(secPedido.parent_path(), secPedido.filename().string());
  if (!e.comando.empty()) return ConComando(e, *btr, sec, actual);
  ConLectorPropio(e, *btr, sec);
}

fs::path CambiaDirectorio(EntornoLote& e, const OrdenLote& o, const fs::path& actual) {
  fs::path pedido = Nativa(o.a, actual);
  if (auto hallado = BuscaDirectorio(pedido)) return *hallado;
  Avisa(e, fmt::format("Línea {} del lote: no existe el directorio {}", o.linea, pedido.string()));
  return pedido;
}

// The directory a "CD" line leaves the batch in, as found on disk (no notice: the batch ran).
fs::path DirectorioDe(const OrdenLote& o, const fs::path& actual) {
  fs::path pedido = Nativa(o.a, actual);
  return BuscaDirectorio(pedido).value_or(pedido);
}

bool EscritoDesde(const fs::path& sec, fs::file_time_type desde) {
  std::error_code ec;
  fs::file_time_type t = fs::last_write_time(sec, ec);
  // FAT and network shares keep times to two seconds.
  return !ec && t + std::chrono::seconds(2) >= desde;
}

void RevisaVolcado(EntornoLote& e, const OrdenLote& o, const fs::path& actual,
                   fs::file_time_type desde) {
  if (e.informe) e.informe->Leido();
  fs::path btrPedido = Nativa(o.a, actual), secPedido = Nativa(o.b, actual);
  if (!Btrieve(e, btrPedido, secPedido)) return;
  auto sec = BuscaArchivo(secPedido.parent_path(), secPedido.filename().string());
  if (sec && EscritoDesde(*sec, desde)) return Hecho(e);
  Rechaza(
      e, "el lote no generó el archivo secuencial",
      fmt::format("Error al Generar el : {} (el lote terminó sin generarlo)", secPedido.string()));
}

}  // namespace

void RevisaVolcados(std::string_view texto, fs::file_time_type desde, EntornoLote& e) {
  fs::path actual = fs::path(e.rutaLote).parent_path();
  for (const OrdenLote& o : AnalizaLote(texto)) {
    if (o.tipo == OrdenLote::Directorio) actual = DirectorioDe(o, actual);
    if (o.tipo == OrdenLote::Volcado) RevisaVolcado(e, o, actual, desde);
  }
}

int EsperaAnimada(plataforma::Proceso& proceso, Progreso& progreso, const std::string& ruta) {
  static constexpr std::array<const char*, 6> kCiclo = {"·", "°", "o", "O", "0", "@"};
  size_t i = 0;
  bool terminado = false;
  while (!terminado) {
    const char* caracter = kCiclo[i++ % kCiclo.size()];
    terminado = proceso.Espera(std::chrono::milliseconds(1000));
    progreso.Detalle(std::string(caracter) + " Secuencializando archivos " + ruta);
  }
  return proceso.CodigoSalida();
}

void InterpretaLote(std::string_view texto, EntornoLote& e) {
  fs::path actual;
  for (const OrdenLote& o : AnalizaLote(texto)) {
    switch (o.tipo) {
      case OrdenLote::Directorio:
        actual = CambiaDirectorio(e, o, actual);
        break;
      case OrdenLote::Pausa:
        if (e.pausa) e.pausa(kTextoPausa);
        break;
      case OrdenLote::Volcado:
        Vuelca(e, o, actual);
        break;
      case OrdenLote::Desconocida:
        Avisa(e, fmt::format("Línea {} del lote no reconocida: {}", o.linea, o.a));
        break;
      default:  // drive, engine load and stop, EXIT: nothing to do
        break;
    }
  }
}

}  // namespace orba::legacy
