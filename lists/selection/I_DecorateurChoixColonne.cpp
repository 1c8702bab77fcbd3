#include "lists/selection/I_DecorateurChoixColonne.h"
