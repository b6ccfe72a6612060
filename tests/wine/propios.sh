# What only the Windows build does, under Wine (sourced by compara.sh, after casos.sh).
W="$TRABAJO/windows"

echo "Rutas con unidad y barras invertidas"
# The folder the bases below go into (the Btrieve samples may be absent: then nothing else
# makes it).
mkdir -p "$W/sub"
if [ -f "$TRABAJO/linux/GALTELA.sec" ]; then
  corre windows "$W" volcar "$(ruta_windows "$MUESTRAS/GALTELA.DAT")" 'sub\galtela.sec'
  igual "volcar Z:\\...\\GALTELA.DAT sub\\galtela.sec: código" 0 "$estado"
  mismos_bytes "volcar con rutas de Windows: archivo" "$TRABAJO/linux/GALTELA.sec" "$W/sub/galtela.sec"
fi
corre windows "$W" --base 'sub\unidad.db' --si --ante-error ignorar cambio-version \
  --dir "$(ruta_windows "$W/datos")\\DAROROVU" --grupos empresas
igual "cambio-version --dir Z:\\...\\DAROROVU --base sub\\unidad.db: código" 0 "$estado"
empresas="SELECT * FROM p_ma_empresas"
igual "cambio-version con rutas de Windows: empresas" \
  "$(sqlite3 "$TRABAJO/linux/orbaplus.db" ".mode quote" "$empresas" | LC_ALL=C sort)" \
  "$(sqlite3 "$W/sub/unidad.db" ".mode quote" "$empresas" 2>&1 | LC_ALL=C sort)"

# Letters outside ASCII in the paths given: the same names on disk as on Linux.
rm -rf "$W/datos ñandú" "$W/josé" && cp -r "$TRABAJO/datos" "$W/datos ñandú" && mkdir -p "$W/josé"
corre windows "$W" --base 'josé\b.db' --informe 'josé\i.json' --si --ante-error ignorar \
  cambio-version --dir 'datos ñandú\DAROROVU' --grupos empresas
igual "rutas con acentos: código" 0 "$estado"
igual "rutas con acentos: base e informe" "b.db i.json" "$(cd "$W/josé" && echo *)"
igual "rutas con acentos: empresas" \
  "$(sqlite3 "$TRABAJO/linux/orbaplus.db" ".mode quote" "$empresas" | LC_ALL=C sort)" \
  "$(sqlite3 "$W/josé/b.db" ".mode quote" "$empresas" 2>&1 | LC_ALL=C sort)"
if [ -f "$TRABAJO/linux/GALTELA.sec" ]; then
  corre windows "$W" volcar "$(ruta_windows "$MUESTRAS/GALTELA.DAT")" 'josé\año.sec'
  mismos_bytes "volcar a josé\año.sec" "$TRABAJO/linux/GALTELA.sec" "$W/josé/año.sec"
fi

# The wizard's default directory is real on Windows: C:\DAROROVU of the Wine prefix.
rm -rf "$WINEPREFIX/drive_c/DAROROVU" && cp -r "$TRABAJO/datos/DAROROVU" "$WINEPREFIX/drive_c/"
corre windows "$W" --base 'sub\omision.db' --si --ante-error ignorar cambio-version --grupos empresas
rm -rf "$WINEPREFIX/drive_c/DAROROVU"
igual "cambio-version sin --dir (C:\DAROROVU): código" 0 "$estado"
igual "cambio-version sin --dir (C:\DAROROVU): empresas" \
  "$(sqlite3 "$TRABAJO/linux/orbaplus.db" ".mode quote" "$empresas" | LC_ALL=C sort)" \
  "$(sqlite3 "$W/sub/omision.db" ".mode quote" "$empresas" 2>&1 | LC_ALL=C sort)"

echo "El lote de volcado con cmd.exe /c (y con el intérprete propio)"
if [ -f "$TRABAJO/linux/GALTELA.sec" ]; then
  # BUTIL and BTRIEVE are not here: a small program stands in for both (tests/wine/butil.c).
  mkdir -p "$W/btrieve"
  x86_64-w64-mingw32-gcc-posix -O2 -o "$W/btrieve/BUTIL.exe" "$RAIZ/tests/wine/butil.c"
  cp "$W/btrieve/BUTIL.exe" "$W/btrieve/BTRIEVE.exe"
  for lote in sistema propio; do
    rm -rf "$W/lote-$lote" && mkdir -p "$W/lote-$lote/DATOS"
    cp "$MUESTRAS/GALTELA.DAT" "$W/lote-$lote/DATOS/AR_TABLA.BTR"
    WINEPATH="$(ruta_windows "$W/btrieve")" ORBAMIG_EXE="$(ruta_windows "$EXE")" \
      ORBAMIG_LOTE="$lote" corre windows "$W" \
      secuencializar --dir "$(ruta_windows "$W/lote-$lote")" --grupos tablas
    igual "secuencializar (lote $lote): código" 0 "$estado"
    igual "secuencializar (lote $lote): fin" 1 \
      "$(grep -c 'Finalizado el proceso de Secuencializar' <<<"$salida")"
    mismos_bytes "secuencializar (lote $lote): AR_TABLA.SEC" "$TRABAJO/linux/GALTELA.sec" \
      "$W/lote-$lote/DATOS/AR_TABLA.SEC"
  done
  # Without BUTIL the batch still ends with 0 under cmd.exe; the run must not.
  rm -rf "$W/lote-sin" && mkdir -p "$W/lote-sin/DATOS"
  cp "$MUESTRAS/GALTELA.DAT" "$W/lote-sin/DATOS/AR_TABLA.BTR"
  ORBAMIG_LOTE=sistema corre windows "$W" \
    secuencializar --dir "$(ruta_windows "$W/lote-sin")" --grupos tablas
  igual "secuencializar sin BUTIL (cmd.exe): código" 1 "$estado"
  igual "secuencializar sin BUTIL (cmd.exe): aviso" 1 \
    "$(grep -c 'AR_TABLA.SEC (el lote terminó sin generarlo)' <<<"$salida$errores")"
fi

echo "Clave de cifrado en %LOCALAPPDATA%\\orbamig y valores cifrados entre ambas versiones"
datos_locales="$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')")/orbamig"
rm -rf "$datos_locales"
(
  unset ORBAMIG_CLAVE ORBAMIG_DATOS_USUARIO
  cifrado="$(echo 'tigrelo' | wine "$CIFRA_EXE" | tr -d '\r')"
  igual "clave nueva en %LOCALAPPDATA%\\orbamig\\clave-cifrado" 1 \
    "$([ -s "$datos_locales/clave-cifrado" ] && echo 1)"
  echo tigrelo | wine "$CIFRA_EXE" --verifica "$cifrado" >/dev/null && r=0 || r=$?
  igual "descifrado con esa clave" 0 "$r"
)
texto='contraseña de prueba'
cifrado="$(echo "$texto" | "$CIFRA_LINUX")"
echo "$texto" | wine "$CIFRA_EXE" --verifica "$cifrado" >/dev/null && r=0 || r=$?
igual "cifrado en Linux, leído en Windows" 0 "$r"
echo "otra" | wine "$CIFRA_EXE" --verifica "$cifrado" >/dev/null && r=0 || r=$?
igual "cifrado en Linux, otro texto en Windows" 1 "$r"
cifrado="$(echo "$texto" | wine "$CIFRA_EXE" | tr -d '\r')"
echo "$texto" | "$CIFRA_LINUX" --verifica "$cifrado" >/dev/null && r=0 || r=$?
igual "cifrado en Windows, leído en Linux" 0 "$r"
# The same through an INI file and the installation's key file, shared by both.
printf '[Equipo Usuario BaseDeDatos]\r\nServidor = S1\r\nUserPassWord = %s ; cifrada\r\n' \
  "$(echo "$texto" | ORBAMIG_CLAVE='' ORBAMIG_DATOS_USUARIO="$TRABAJO/clave" "$CIFRA_LINUX")" \
  >"$TRABAJO/CN000pr.INI"
echo "$texto" | ORBAMIG_CLAVE='' ORBAMIG_DATOS_USUARIO="$TRABAJO/clave" wine "$CIFRA_EXE" \
  --ini "$(ruta_windows "$TRABAJO/CN000pr.INI")" --seccion 'equipo usuario basededatos' \
  >/dev/null && r=0 || r=$?
igual "valor cifrado en Linux en CN000pr.INI, leído en Windows" 0 "$r"
echo "$texto" | ORBAMIG_CLAVE='' ORBAMIG_DATOS_USUARIO="$TRABAJO/clave" "$CIFRA_LINUX" \
  --ini "$TRABAJO/CN000pr.INI" --seccion 'EQUIPO USUARIO BASEDEDATOS' >/dev/null && r=0 || r=$?
igual "el mismo CN000pr.INI leído en Linux" 0 "$r"
# Settings with accents in the environment: the same key, the same directory.
cifrado="$(echo "$texto" | ORBAMIG_CLAVE='clave de Begoña' "$CIFRA_LINUX")"
echo "$texto" | ORBAMIG_CLAVE='clave de Begoña' wine "$CIFRA_EXE" --verifica "$cifrado" \
  >/dev/null && r=0 || r=$?
igual "ORBAMIG_CLAVE con ñ: la misma clave en ambas versiones" 0 "$r"
rm -rf "$TRABAJO/dueño"
echo "$texto" | ORBAMIG_CLAVE='' ORBAMIG_DATOS_USUARIO="$TRABAJO/dueño" wine "$CIFRA_EXE" \
  >/dev/null && r=0 || r=$?
igual "ORBAMIG_DATOS_USUARIO con ñ: clave guardada allí" "0 clave-cifrado" \
  "$r $(ls "$TRABAJO/dueño" 2>&1)"

echo "Consola de Windows con otra página de códigos (850, 1252)"
# A console of its own through a pseudo-terminal; the program's UTF-8 bytes written as they are
# would show "Ã³" or "├│" there.
for pagina in 850 1252; do
  consola="$(timeout 60 script -qc "wine cmd /c 'chcp $pagina >nul & $(ruta_windows "$EXE") --no-existe'" \
    /dev/null | tr -d '\r' | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g')"
  igual "acentos en la consola (chcp $pagina)" 1 "$(grep -c 'ver las órdenes y opciones' <<<"$consola")"
done

echo "Ctrl-C mientras la corrida espera una respuesta"
mkdir -p "$W/ctrlc" && cp -r "$TRABAJO/datos" "$W/ctrlc/"
consola="$(cd "$W/ctrlc" && python3 "$RAIZ/tests/wine/ctrlc.py" "$EXE" --base o.db \
  cambio-version --dir datos/DAROROVU --grupos tablas,conceptos,legajos 2>&1)"
igual "Ctrl-C: código de salida" 130 "$(tail -n 1 <<<"$consola")"
igual "Ctrl-C: qué quedó" 1 \
  "$(grep -c 'interrumpido con Ctrl-C después de Conceptos (paso 2 de 3)' <<<"$consola")"
conceptos="$(sqlite3 "$TRABAJO/linux/orbaplus.db" "SELECT count(*) FROM p_ma_CONCEPTOS")"
igual "Ctrl-C: lo terminado quedó guardado, lo demás no se tocó" "conceptos $conceptos, legajos 0" \
  "$(sqlite3 "$W/ctrlc/o.db" "SELECT 'conceptos ' || (SELECT count(*) FROM p_ma_CONCEPTOS) ||
      ', legajos ' || (SELECT count(*) FROM p_ma_legajos)" 2>&1)"
