/*
 * Hands out the C library's formatting and scanning functions as plain function pointers.
 */
#include "core/Printf.h"

#include <cstdio>

SprintfFunction GetSprintf()
{
    return &std::sprintf;
}

SnprintfFunction GetSnprintf()
{
    return &std::snprintf;
}

VSnprintfFunction GetVSnprintf()
{
    return &std::vsnprintf;
}

SscanfFunction GetSscanf()
{
    return &std::sscanf;
}
