// The program entry of the real game: the game's own entry point is WinMain.
int WinMain();

int main() { return WinMain(); }
