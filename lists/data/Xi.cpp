#include "lists/data/Xi.h"
