// yqhost: the CAD host. This build offers the console mode:
//   yqhost --console DRAWING.dxf [--save OUT.dxf]
#include <iostream>
#include <string>
#include <vector>

#include "ConsoleArgs.h"
#include "DrawingSummary.h"
#include "DxfError.h"
#include "DxfReader.h"
#include "DxfWriter.h"
#include "YqDbDatabase.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<ConsoleArgs> parsed = ConsoleArgs::parse(args, &error);
  if (!parsed) {
    std::cerr << "yqhost: " << error << "\n" << ConsoleArgs::usage();
    return 1;
  }
  if (parsed->help) {
    std::cout << ConsoleArgs::usage();
    return 0;
  }

  yqdxf::DxfError readError;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(parsed->drawing, &readError);
  if (!db) {
    std::cerr << "yqhost: " << parsed->drawing << ": " << readError.describe() << "\n";
    return 1;
  }
  std::cout << "drawing: " << parsed->drawing << "\n";
  DrawingSummary::of(*db).print(std::cout);

  if (!parsed->savePath.empty()) {
    std::string saveError;
    if (yqdxf::writeDxfFile(*db, parsed->savePath, &saveError) != Yqx::eOk) {
      std::cerr << "yqhost: cannot save " << parsed->savePath << ": " << saveError << "\n";
      return 1;
    }
    std::cout << "saved: " << parsed->savePath << "\n";
  }
  return 0;
}
