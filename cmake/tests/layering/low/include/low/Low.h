/*
 * Declares Low alone; including it brings in no further header.
 */
#pragma once

int Low();
