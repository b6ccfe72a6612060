"""Ctrl-C under Wine: runs `wine PROGRAM ARGS...` on a pseudo-terminal (a console of its own),
waits for the operator's question "[s/n]", interrupts it as Ctrl-C does (SIGINT, which Wine
turns into the console's Ctrl-C event) and prints what the console showed, then the exit code
on the last line."""
import os
import pty
import re
import select
import signal
import sys
import time


def lee(fd, salida, segundos):
    """Reads the console for a while; False once it is closed."""
    hasta = time.time() + segundos
    while time.time() < hasta:
        listo, _, _ = select.select([fd], [], [], 0.1)
        if not listo:
            continue
        try:
            datos = os.read(fd, 4096)
        except OSError:
            return False
        if not datos:
            return False
        salida.extend(datos)
    return True


def main():
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp("wine", ["wine"] + sys.argv[1:])
    salida = bytearray()
    hasta = time.time() + 60
    while b"[s/n]" not in salida and time.time() < hasta and lee(fd, salida, 0.2):
        pass
    time.sleep(1.0)
    os.kill(pid, signal.SIGINT)
    estado = None
    hasta = time.time() + 60
    while estado is None and time.time() < hasta:
        lee(fd, salida, 0.2)
        hijo, valor = os.waitpid(pid, os.WNOHANG)
        if hijo:
            estado = valor
    if estado is None:
        os.kill(pid, signal.SIGKILL)
        _, estado = os.waitpid(pid, 0)
    lee(fd, salida, 0.2)
    texto = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", salida.decode("utf-8", "replace"))
    print(texto.replace("\r", ""))
    print(os.waitstatus_to_exitcode(estado))


main()
