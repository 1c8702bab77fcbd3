#include "foundation/declarations/Type_GenreProcess.h"
