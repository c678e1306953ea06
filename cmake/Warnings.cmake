# One warning set for every target of ours; third-party headers come in as system includes.
add_library(snorf_warnings INTERFACE)
target_compile_options(snorf_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough
  # Designated initialisers leave the rest to their defaults on purpose.
  -Wno-missing-field-initializers)
# -Wnull-dereference is left out: it only acts in optimised builds, and there g++ 12 reports
# paths inlined from nlohmann::json that can never run.
if(SNORF_WERROR)
  target_compile_options(snorf_warnings INTERFACE -Werror)
endif()
