#include "communication/TypeGraviteErreurCommunication.h"
