#include "foundation/declarations/DescripteurArticlePourJournal.h"
