#include "lists/grid/I_FicheCPChoixColonne.h"
