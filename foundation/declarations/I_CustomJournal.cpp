#include "foundation/declarations/I_CustomJournal.h"
