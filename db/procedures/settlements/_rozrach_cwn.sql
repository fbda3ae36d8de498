CREATE OR REPLACE FUNCTION _rozrach_cwn(p_rodzaj INT, p_grupa INT)
  RETURNS TINYINT
  READS SQL DATA SQL SECURITY DEFINER
  -- Whether a document's amount lies on the debit side: the kind's side is
  -- a receivable, its correction, money paid or the correction of a paid
  -- repayment (1, 2, 6, 8); for the settlement notes 33 and 34 their
  -- settlement group decides; opening balances 22 and 38 lie on the credit
  -- side, 63 on the debit side.
BEGIN
  IF p_rodzaj IN (33, 34) THEN
    RETURN MOD(IFNULL(p_grupa, 0), 128) IN (1, 2, 6, 8);
  ELSEIF p_rodzaj IN (22, 38) THEN
    RETURN 0;
  ELSEIF p_rodzaj = 63 THEN
    RETURN 1;
  END IF;
  RETURN IFNULL((SELECT strona_rozrach FROM @AUTH@._opng_kinds WHERE rodzaj = p_rodzaj), 0) IN (1, 2, 6, 8);
END
