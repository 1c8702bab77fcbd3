#include "lists/grid/I_VisualisateurTableAffXi.h"
