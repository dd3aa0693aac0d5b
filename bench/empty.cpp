// An empty C++ program: the heap allocations of the runtime alone.
int main() {}
