// The administration console's executable: its whole work is the entry point's.

#include "administration/console/Programme.h"

int main() {
    return Programme::PointDEntree();
}
