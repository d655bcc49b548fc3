/*
 * Gives the three shared static strings their storage; they start empty.
 */
#include "ActiveRegister.h"

QString ActiveRegister::aktifform;
QString ActiveRegister::aktifform1;
QString ActiveRegister::aktifform2;
