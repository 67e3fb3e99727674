#ifdef __SANITIZE_ADDRESS__

/// Keeps every library loaded. Once SDL has unloaded the GL driver, all that the driver's globals held would be
/// reported as leaked.
extern "C" int dlclose(void*)
{
    return 0;
}

#endif
