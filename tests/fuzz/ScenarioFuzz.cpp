// The scenario script parser: any text gives commands or one error with its line.
#include "apps/pondervale-headless/ScenarioScript.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const headless::ScenarioScript script = headless::parseScenario(fuzz::bytesOf(data, size), {288, 512});
    if (script.error && (!script.commands.empty() || script.error->line < 1)) std::abort();
    return 0;
}
