// Stand-in program whose only job is to build a precompiled header for the test programs.
int main() {
    return 0;
}
