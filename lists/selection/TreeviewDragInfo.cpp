/*
 * Defines the class that carries a dragged node's origin, with its interface.
 */
#include "lists/selection/TreeviewDragInfo.h"

KT_DEFINIR_CLASSE(TTreeViewDragInfo, TObjetInterfacable, ITreeviewDragInfo)
