# libharu's headers (Debian libhpdf-dev), which ships neither a CMake package nor a
# pkg-config file. Only the headers: the library itself is loaded at run time when a PDF is
# made (src/platform/hpdf_library.h). Sets HPDF_INCLUDE_DIR.
find_path(HPDF_INCLUDE_DIR hpdf.h)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Hpdf REQUIRED_VARS HPDF_INCLUDE_DIR)
mark_as_advanced(HPDF_INCLUDE_DIR)
