#pragma once

// 32-bit FNV-1a hash. Each byte is read as a signed char and sign-extended to 32 bits before
// the XOR, so bytes 0x80-0xFF enter as 0xFFFFFF80-0xFFFFFFFF; ids stored in data files and
// compiled into code depend on exactly this.
class CFnv
{
public:
    static constexpr unsigned int OffsetBasis = 0x811C9DC5u;
    static constexpr unsigned int Prime = 16777619u;

    // One step of the hash over a single byte.
    static constexpr unsigned int HashByte(unsigned int hash, char byte)
    {
        return (hash ^ static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(byte)))) * Prime;
    }

    // Hash of length bytes from the offset basis (the basis itself for length 0).
    static constexpr unsigned int CalculateFNV(const char* data, unsigned int length)
    {
        return CalculateFNV(OffsetBasis, data, length);
    }

    // Continues hash over further bytes; hash is returned unchanged for length 0 (or no data).
    static constexpr unsigned int CalculateFNV(unsigned int hash, const char* data, unsigned int length)
    {
        if (data == nullptr)
        {
            return hash;
        }
        for (unsigned int i = 0; i < length; ++i)
        {
            hash = HashByte(hash, data[i]);
        }
        return hash;
    }
};
