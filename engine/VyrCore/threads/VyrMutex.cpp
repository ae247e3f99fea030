// VyrMutex over pthread_mutex_t.
#include "engine/VyrCore/threads/VyrMutex.h"

// Ties a pthread mutex to the object's lifetime; it must be unlocked when destroyed.
VyrMutex::VyrMutex() { pthread_mutex_init(&mutex_, nullptr); }

VyrMutex::~VyrMutex() { pthread_mutex_destroy(&mutex_); }

void VyrMutex::Lock() { pthread_mutex_lock(&mutex_); }

void VyrMutex::Unlock() { pthread_mutex_unlock(&mutex_); }
