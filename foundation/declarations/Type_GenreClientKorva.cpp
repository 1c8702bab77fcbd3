#include "foundation/declarations/Type_GenreClientKorva.h"
