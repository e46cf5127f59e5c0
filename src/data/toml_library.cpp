// toml++ is built into the program rather than loaded as its shared library: one library
// less for the dynamic loader to find and relocate at every start, for a reader used once.
#define TOML_IMPLEMENTATION
#include <toml++/toml.h>
