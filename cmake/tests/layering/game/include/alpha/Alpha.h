/*
 * Declares Alpha and includes nothing, so it depends on no module.
 */
#pragma once

int Alpha();
