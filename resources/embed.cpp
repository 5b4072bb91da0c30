// Build-time tool: writes a C++ source that holds the given files as byte arrays, keyed by
// each file's base name without extension.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Extension(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find('.', slash == std::string::npos ? 0 : slash);
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::ofstream out(argv[1], std::ios::binary);
  out << "// Generated at build time from the files under resources/. Do not edit.\n"
         "#include \"resources/Resources.h\"\n#include <array>\n\nnamespace {\n";
  std::vector<std::string> entries;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "td_embed: cannot read %s\n", argv[i]);
      return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out << "const unsigned char data" << i << "[] = {";
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      if (k % 24 == 0) out << "\n";
      out << static_cast<unsigned>(static_cast<unsigned char>(bytes[k])) << ",";
    }
    out << "0};\n";
    entries.push_back("{\"" + BaseName(argv[i]) + "\", \"" + Extension(argv[i]) +
                      "\", {reinterpret_cast<const char*>(data" + std::to_string(i) + "), " +
                      std::to_string(bytes.size()) + "}}");
  }
  out << "}  // namespace\n\nstd::span<const TResource> AllResources() {\n"
      << "  static const std::array<TResource, " << entries.size() << "> table{{\n";
  for (const auto& e : entries) out << "    " << e << ",\n";
  out << "  }};\n  return table;\n}\n";
  return out ? 0 : 1;
}
