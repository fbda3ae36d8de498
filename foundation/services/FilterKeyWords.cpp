/*
 * Looks the service up on each call and keeps no pointer.
 */
#include "services/FilterKeyWords.h"

IFilterKeyWords *FilterKeyWords() { return Services::Get<IFilterKeyWords>(); }
