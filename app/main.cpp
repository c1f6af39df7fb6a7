#include <cstdio>

int main(int, char **)
{
    std::puts("usage: leafwork <command> [--library DIR] ...");
    return 0;
}
