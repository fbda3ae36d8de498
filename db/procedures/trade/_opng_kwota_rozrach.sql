CREATE OR REPLACE FUNCTION _opng_kwota_rozrach(p_rodzaj INT, p_rozrachunek INT, p_netto_do_rozrach DECIMAL(19,4),
                                               p_netto DECIMAL(19,4), p_brutto DECIMAL(19,4),
                                               p_zaplacono DECIMAL(19,4), p_kurs_rozliczen DECIMAL(19,4))
  RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The amount a document settles in the base currency, whichever road
  -- saved it: an invoice, bill or their corrections their net value when
  -- they settle the net ("Netto do rozrach."), else their gross; a cash or
  -- bank receipt or payment and an opening balance what was paid, at the
  -- settlement rate (1 without one). NULL for a document outside the
  -- settlements and for the kinds whose amount is typed (the settlement
  -- notes and operations): their amount stays as written.
BEGIN
  IF IFNULL(p_rozrachunek, 0) <> 1 THEN
    RETURN NULL;
  ELSEIF p_rodzaj IN (1, 2, 3, 4, 5, 23, 50, 62, 80, 81, 85, 86, 90) THEN
    RETURN IF(IFNULL(p_netto_do_rozrach, 0) <> 0, IFNULL(p_netto, 0), IFNULL(p_brutto, 0));
  ELSEIF p_rodzaj IN (20, 21, 22, 36, 37, 38, 63) THEN
    RETURN ROUND(ABS(IFNULL(p_zaplacono, 0)) * IF(IFNULL(p_kurs_rozliczen, 0) = 0, 1, p_kurs_rozliczen), 2);
  END IF;
  RETURN NULL;
END
