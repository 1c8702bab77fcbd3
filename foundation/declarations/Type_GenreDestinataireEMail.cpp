#include "foundation/declarations/Type_GenreDestinataireEMail.h"
