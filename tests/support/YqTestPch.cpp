// Owner of the suites' shared precompiled header (see tests/CMakeLists.txt);
// the program itself does nothing.
int main() { return 0; }
