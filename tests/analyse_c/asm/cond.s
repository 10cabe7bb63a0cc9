#if 1
a
#else
b
#endif
#if 0
a
#else
b
#endif
#if 0
a
#elif 1
b
#else
c
#endif
#if 0
#if 1
a
#else
b
#endif
#endif
# if 0
a
# endif
#endif
#else
#ifdef NOT_SET
#endif
