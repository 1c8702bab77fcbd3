// The unit of the targets that only carry a precompiled header for the others
// (cmake/Bibliotheques.cmake): built with the common flags and no definitions of its own,
// so that every library or test may reuse their header.
int main() {
    return 0;
}
