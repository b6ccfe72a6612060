/*
 * Hands the command line to Principal and returns its exit code.
 */
#include "app/gui/Principal.h"

int main(int argc, char** argv) { return orba::gui::Principal(argc, argv); }
