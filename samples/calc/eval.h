/*
 * Declares the calculator's entry point and the status codes it returns.
 */
#ifndef CALC_EVAL_H
#define CALC_EVAL_H

#define EVAL_OK 0
#define EVAL_SYNTAX 1
#define EVAL_DIVZERO 2

int evaluate(const char *text, double *result);

#endif
