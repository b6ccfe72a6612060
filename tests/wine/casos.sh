# The cases both builds run (sourced by compara.sh): the same command lines, the same results.

echo "Migración de ejemplo (asistentes de sueldos y comercial) en una base embebida"
for lado in linux windows; do cp -r "$TRABAJO/datos" "$TRABAJO/$lado/datos"; done
comun=(--base orbaplus.db --si --ante-error ignorar)
corre_ambos "crear-base" "${comun[@]}" crear-base
corre_ambos "sueldos: empresas" "${comun[@]}" --informe empresas.json \
  cambio-version --dir datos/DAROROVU --grupos empresas
corre_ambos "sueldos: el resto" "${comun[@]}" --informe sueldos.json cambio-version \
  --dir datos/DAROROVU \
  --grupos tablas,conceptos,sindicatos,legajos,familiares,liquidaciones,conceptos-fijos
corre_ambos "comercial" "${comun[@]}" --informe comercial.json \
  importar --dir datos/ORBA --grupos disponibles --deposito 1 --motivo-stock 1
corre_ambos "precios" "${comun[@]}" precios --lista datos/ORBA/DATOS/LISTA.TXT
corre_ambos "subdiario" "${comun[@]}" subdiario --hasta 31/12/2099
compara_bases "base migrada" "$TRABAJO/linux/orbaplus.db" "$TRABAJO/windows/orbaplus.db"
while IFS= read -r archivo; do
  mismos_bytes "${archivo#./}" "$TRABAJO/linux/datos/$archivo" "$TRABAJO/windows/datos/$archivo"
done < <(cd "$TRABAJO/linux/datos" && find . \( -iname '*.ERR' -o -iname 'NEWCOD.TXT' \) | sort)

echo "volcar sobre las muestras de Btrieve"
if [ -d "$MUESTRAS" ]; then
  for muestra in "$MUESTRAS"/*.DAT; do
    nombre="$(basename "$muestra" .DAT)"
    corre_ambos "volcar $nombre" volcar "$muestra" "$nombre.sec"
    mismos_bytes "volcar $nombre: archivo" "$TRABAJO/linux/$nombre.sec" \
      "$TRABAJO/windows/$nombre.sec"
  done
else
  echo "  (faltan las muestras en $MUESTRAS: se omite)"
fi

echo "Errores de uso y archivos faltantes"
corre_ambos "opción desconocida" --no-existe
corre_ambos "orden mal escrita" cambio-versio --dir datos/DAROROVU
corre_ambos "directorio inexistente" --base orbaplus.db cambio-version --dir no-esta \
  --grupos empresas
for lado in linux windows; do
  mkdir -p "$TRABAJO/$lado/vacio"
  cp "$TRABAJO/datos/DAROROVU/SUEAEMP.SEC" "$TRABAJO/$lado/vacio/"
done
for politica in ignorar abandonar; do
  corre_ambos "archivo faltante ($politica)" --base faltante.db --ante-error "$politica" \
    cambio-version --dir vacio --grupos empresas,legajos
done

echo "Páginas de códigos del sistema anterior"
ORBAMIG_CODEPAGE=NOEXISTE corre_ambos "página desconocida" --base cp.db cambio-version \
  --dir datos/DAROROVU --grupos empresas
for pagina in cp437 IBM850 WINDOWS-1252; do
  ORBAMIG_CODEPAGE=$pagina corre_ambos "página $pagina" --base "$pagina.db" --si \
    --ante-error ignorar cambio-version --dir datos/DAROROVU --grupos empresas,legajos
  compara_bases "base con $pagina" "$TRABAJO/linux/$pagina.db" "$TRABAJO/windows/$pagina.db"
done

echo "Por ODBC (odbc32 en Windows; bajo Wine llega al mismo controlador SQLite de las pruebas)"
for lado in linux windows; do corre "$lado" "$TRABAJO/$lado" --base odbc.db crear-base; done
cadena="DRIVER=SQLite3 orbamig;Database=odbc.db"
for grupos in empresas todo; do
  ODBCSYSINI="$RAIZ/tests/db_odbc" ORBAMIG_ODBC_SQLSERVER="SQLite3 orbamig" corre_ambos \
    "ODBC: sueldos ($grupos)" --conexion "$cadena" --si --ante-error ignorar cambio-version \
    --dir datos/DAROROVU --grupos "$grupos"
done
compara_bases "base escrita por ODBC" "$TRABAJO/linux/odbc.db" "$TRABAJO/windows/odbc.db"
