/* Stand-in for the Btrieve utilities under Wine, for the dump batch test: "BUTIL -SAVE A B"
   runs the program named by ORBAMIG_EXE as "volcar A B"; anything else (BTRIEVE, BUTIL -STOP)
   does nothing. A program, not a batch file: a batch that names another batch file without
   CALL would not come back. */
#include <process.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  const char* exe = getenv("ORBAMIG_EXE");
  if (argc != 4 || _stricmp(argv[1], "-SAVE") != 0) return 0;
  if (exe == NULL) return 2;
  const char* args[] = {exe, "volcar", argv[2], argv[3], NULL};
  return (int)_spawnv(_P_WAIT, exe, args);
}
