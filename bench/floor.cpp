// The floor the program is measured against: it reads TRAVIK.BE in 128-byte
// chunks, as the program does, writes a 3-byte result, and does nothing else.
#include <array>
#include <fcntl.h>
#include <unistd.h>

int main() {
  const int input = open("TRAVIK.BE", O_RDONLY);
  if (input >= 0) {
    std::array<char, 128> chunk{};
    while (read(input, chunk.data(), chunk.size()) > 0) {
    }
    close(input);
  }
  const int result = open("TRAVIK.KI", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (result < 0)
    return 1;
  const bool written = write(result, "0\r\n", 3) == 3;
  return close(result) == 0 && written ? 0 : 1;
}
