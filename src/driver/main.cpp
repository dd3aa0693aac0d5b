// Entry point: the program takes no arguments and reads no environment.
#include "driver/run.h"

int main() { funnels::run(); }
