// Owner of the libraries' shared precompiled header (see PrecompiledHeaders.cmake).
