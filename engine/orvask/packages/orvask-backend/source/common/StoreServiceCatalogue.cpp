// The store service's game catalogue: the game's products, packages and boosters, the booster
// operations over the booster and lock managers, and buying a game package with gold.

#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Backend/StoreService.h"

namespace Orvask::Backend
{
namespace Msg = Messages;
using BrantisBackend::Model::GameBooster;
using BrantisBackend::Model::GameProduct;
using BrantisBackend::Model::GameProductPackage;

namespace
{
constexpr int kUnlocked = Tessun::AppBoosterDto::kUnlocked;
}

// ---- lists ------------------------------------------------------------------------------------

void StoreService::GetAvailableBoosters(CVector<Tessun::AppBoosterDto*>& out) const
{
    // The results are added to out without clearing it, here and in the other list methods, so a
    // caller reusing a vector has to empty it first.
    if (mParts.boosters == nullptr)
        return;
    for (Tessun::AppBoosterDto* booster : mParts.boosters->GetBoosters())
    {
        // Available means unlocked and held at least once; GetUnlockedBoosters below also lists
        // boosters with an amount of 0.
        if (booster != nullptr && booster->GetAvailability() == kUnlocked && booster->GetAmount() > 0)
            out.PushBack(booster);
    }
}

void StoreService::GetUnlockedBoosters(CVector<Tessun::AppBoosterDto*>& out) const
{
    if (mParts.boosters == nullptr)
        return;
    for (Tessun::AppBoosterDto* booster : mParts.boosters->GetBoosters())
    {
        if (booster != nullptr && booster->GetAvailability() == kUnlocked)
            out.PushBack(booster);
    }
}

void StoreService::GetUnlockedBoosters(int level, CVector<Tessun::AppBoosterDto*>& out) const
{
    // Without the lock manager there is no level to compare with, so nothing is listed.
    if (mParts.boosters == nullptr || mParts.locks == nullptr)
        return;
    for (Tessun::AppBoosterDto* booster : mParts.boosters->GetBoosters())
    {
        if (booster == nullptr || booster->GetAvailability() != kUnlocked)
            continue;
        for (const Tessun::ILock* lock :
             mParts.locks->GetLocksForTarget(static_cast<unsigned long>(booster->GetTypeId())))
        {
            // The lock's id serves as the level that opens it, and the comparison is strict: a
            // booster with lock 10 is missing at level 10 and listed at level 11. One that has no
            // lock at all is never listed here.
            if (lock != nullptr && lock->GetId() < level)
            {
                out.PushBack(booster);
                // One fitting lock is enough; going on would list a booster with several locks
                // more than once.
                break;
            }
        }
    }
}

void StoreService::GetBoostersUnlockedByLevel(int level, CVector<Tessun::AppBoosterDto*>& out)
{
    // A negative level is refused before the cast to unsigned long, which would turn it into a
    // huge lock id.
    if (mParts.boosters == nullptr || mParts.locks == nullptr || level < 0)
        return;
    const Tessun::ILock* lock = mParts.locks->GetLockById(static_cast<unsigned long>(level));
    if (lock == nullptr)
        return;
    // The result follows the order of the lock's targets. Targets that match no booster are passed
    // over.
    for (const Tessun::ILockItem* target : lock->GetTargets())
    {
        if (target == nullptr)
            continue;
        for (Tessun::AppBoosterDto* booster : mParts.boosters->GetBoosters())
        {
            if (booster != nullptr && booster->GetTypeId() == target->GetId())
            {
                out.PushBack(booster);
                break;
            }
        }
    }
}

// ---- adding and using -------------------------------------------------------------------------

void StoreService::AddAmountToBooster(Morvane::ItemType type, long long amount, const char* placement)
{
    if (mParts.boosters != nullptr)
        mParts.boosters->AddBooster(type, amount, placement, nullptr);
}

void StoreService::AddAmountToBooster(Morvane::ProductPackageType type, const char* placement)
{
    // An unknown package type adds nothing, and so does a missing booster manager.
    const Morvane::CProductPackage* package = GetProductPackage(type);
    if (package == nullptr || mParts.boosters == nullptr)
        return;
    // One of each item, whatever the package's amounts.
    for (const Morvane::CProductPackage::CProduct& product : package->mProducts)
        mParts.boosters->AddBooster(product.mItemType, 1, placement, nullptr);
}

CVector<Tessun::AppBoosterDto*> StoreService::UseBoosters(CVector<Tessun::AppBoosterAmountDto>& items,
                                                          const char* placement) const
{
    // The empty list looks the same as a use that returned no boosters, so a caller cannot tell a
    // missing manager from it.
    if (mParts.boosters == nullptr)
        return {};
    return mParts.boosters->UseBoosters(items, placement);
}

Morvane::ItemType StoreService::ItemTypeOfBooster(const GameBooster& booster) const
{
    const GameProduct* product = mGameProducts.Find(booster.mGameProductId);
    // -1 stands for a booster whose product is not registered; callers get it as an ItemType and
    // have to expect it.
    return static_cast<Morvane::ItemType>(product != nullptr ? product->mItemType : -1);
}

void StoreService::UpdateGameBoosterAmount(int boosterId, int delta, const char* placement, const char* details)
{
    GameBooster* booster = mGameBoosters.Find(boosterId);
    // An unknown booster or a delta of 0 changes nothing and makes no call.
    if (booster == nullptr || delta == 0 || mParts.boosters == nullptr)
        return;
    const Morvane::ItemType type = ItemTypeOfBooster(*booster);
    if (delta > 0)
    {
        mParts.boosters->AddBooster(type, delta, details, nullptr);
        // The game's copy is changed along with the manager's, so it is right before the next
        // UpdateGameBoosters.
        booster->mAmount += delta;
        return;
    }
    // Widened before the sign is turned, because the lowest int has no positive counterpart in
    // int.
    const long long spend = -static_cast<long long>(delta);
    // More than held: refused here, without asking the booster manager.
    if (booster->mAmount < spend)
        return;
    CVector<Tessun::AppBoosterAmountDto> uses;
    // With 5 held, a delta of -3 uses 3 and leaves 2; with 2 held the same delta has already been
    // refused.
    uses.PushBack(Tessun::AppBoosterAmountDto(static_cast<long long>(type), spend));
    mParts.boosters->UseBoosters(uses, placement != nullptr ? placement : "");
    booster->mAmount += delta;
}

// ---- registration and lookups -----------------------------------------------------------------

void StoreService::RegisterGameProduct(const GameProduct& product)
{
    // Keyed by product type, the number that a booster's mGameProductId is looked up with.
    // Registering the same type again replaces the product.
    mGameProducts[product.mProductType] = product;
}

void StoreService::RegisterGameProductPackage(const GameProductPackage& package)
{
    mGameProductPackages[package.mPackageType] = package;
}

bool StoreService::RegisterGameBooster(const GameBooster& booster)
{
    // Products have to be registered before the boosters that refer to them, otherwise the booster
    // is refused.
    if (mParts.boosters == nullptr || !mGameProducts.Contains(booster.mGameProductId))
        return false;
    const Tessun::AppBoosterDto* record = mParts.boosters->GetBooster(ItemTypeOfBooster(booster));
    if (record == nullptr)
        return false;
    // The entry is made only after both checks, so a refused booster leaves nothing in the map.
    GameBooster& stored = mGameBoosters[booster.mGameBoosterId];
    stored = booster;
    // Amount and unlock state come from the manager's record; whatever the caller filled in is
    // overwritten.
    stored.mAmount = record->GetAmount();
    stored.mUnlocked = record->GetAvailability() == kUnlocked;
    return true;
}

int StoreService::GetGameProduct(int id, GameProduct& out) const
{
    const GameProduct* product = mGameProducts.Find(id);
    // Returns the id on success and -1 for an unknown one, in which case out is left as it was.
    if (product == nullptr)
        return -1;
    out = *product;
    return id;
}

void StoreService::GetGameProductPackage(int package, GameProductPackage& out)
{
    // An unknown package leaves out untouched, so a caller should set it to a recognisable value
    // beforehand. GetGameBooster works the same way.
    if (const GameProductPackage* found = mGameProductPackages.Find(package))
        out = *found;
}

void StoreService::GetGameBooster(int boosterId, GameBooster& record)
{
    if (const GameBooster* found = mGameBoosters.Find(boosterId))
        record = *found;
}

// ---- keeping the catalogue current ------------------------------------------------------------

void StoreService::UpdateGameProductPackages()
{
    for (const Morvane::CProductPackage* package : GetProductPackageList())
    {
        if (package == nullptr)
            continue;
        for (int i = 0; i < mGameProductPackages.GetSize(); ++i)
        {
            GameProductPackage& game = mGameProductPackages.GetValueAt(i);
            // The backend's package type is matched with the game's mPackageNumber, not with
            // mPackageType, which is the key of the map.
            if (game.mPackageNumber != static_cast<int>(package->mType))
                continue;
            game.mPrice = static_cast<unsigned int>(package->mHardCurrencyPrice);
            game.mRegularPrice = static_cast<unsigned int>(package->mListHardCurrencyPrice);
            // The contents are rebuilt from the backend's package each time, so products it no
            // longer holds disappear.
            game.mProducts.Clear();
            for (const Morvane::CProductPackage::CProduct& product : package->mProducts)
            {
                for (int j = 0; j < mGameProducts.GetSize(); ++j)
                {
                    const GameProduct& candidate = mGameProducts.GetValueAt(j);
                    // An item type without a registered game product is left out of the package,
                    // so products need registering before the list is refreshed. The first product
                    // with that item type is taken.
                    if (candidate.mItemType == static_cast<int>(product.mItemType))
                    {
                        game.mProducts.PushBack(candidate);
                        break;
                    }
                }
            }
            // Just the first game package with this number is updated.
            break;
        }
    }
}

void StoreService::UpdateGameBoosters()
{
    if (mParts.boosters == nullptr)
        return;
    for (int i = 0; i < mGameBoosters.GetSize(); ++i)
    {
        GameBooster& booster = mGameBoosters.GetValueAt(i);
        // A booster without a record keeps its last known amount and unlock state.
        if (const Tessun::AppBoosterDto* record = mParts.boosters->GetBooster(ItemTypeOfBooster(booster)))
        {
            booster.mAmount = record->GetAmount();
            booster.mUnlocked = record->GetAvailability() == kUnlocked;
        }
    }
}

void StoreService::OnBoosterUnlocked(const Tessun::AppBoosterDto& dto)
{
    for (int i = 0; i < mGameBoosters.GetSize(); ++i)
    {
        GameBooster& booster = mGameBoosters.GetValueAt(i);
        // The event names an item type, so each game booster is traced to its type through its
        // product until one matches.
        if (static_cast<long long>(ItemTypeOfBooster(booster)) != dto.GetTypeId())
            continue;
        // A booster with the id -1 gets neither the flag nor the message, yet it still ends the
        // search.
        if (booster.mGameBoosterId != -1)
        {
            booster.mUnlocked = true;
            if (mParts.mediator != nullptr)
                mParts.mediator->EmitMessage(mId, Msg::GameBoosterUnlocked{booster.mGameBoosterId});
        }
        return;
    }
}

// ---- buying a game package with gold ----------------------------------------------------------

void StoreService::PurchaseGameProductPackage(int package, const char* placement, unsigned long requester)
{
    const GameProductPackage* found = mGameProductPackages.Find(package);
    // A package that is not registered ends here, with no message to the requester.
    if (found == nullptr)
        return;
    const auto type = static_cast<Morvane::ProductPackageType>(found->mPackageNumber);
    // A session key that is not empty counts as signed in.
    if (mParts.rpc != nullptr && mParts.rpc->mSessionKey.GetSize() > 0)
    {
        PurchaseWithHardCurrency(type, placement, requester);
        return;
    }
    // Signed out: refused here, without a backend call.
    EndActivity(false);
    // The requester gets the same messages as for a real purchase, with kind 0 for hard currency
    // and no transaction id. The waiting purchase fields are not touched, so a purchase already
    // under way goes on.
    SendPurchaseResult(requester, type, IStoreService::kPurchaseResultUnavailable, 0, nullptr);
}
} // namespace Orvask::Backend
