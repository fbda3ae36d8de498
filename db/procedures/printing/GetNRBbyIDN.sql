CREATE OR REPLACE FUNCTION GetNRBbyIDN(p_base VARCHAR(64), p_idn INT, p_grouped BOOLEAN) RETURNS VARCHAR(40)
  DETERMINISTIC NO SQL
  -- The individual account number (NRB) of a counterparty for transfers
  -- into the firm's collective account: the base account's bank number
  -- (digits 3 to 10) and the first six digits of its account part, then the
  -- counterparty's idn in ten digits, with the check digits counted anew
  -- (ISO 7064 MOD 97-10 over the number, "PL" as 2521 and "00"). Blanks,
  -- dots, dashes and a leading "PL" of the base are left out. Empty for a
  -- base that is no 26-digit number or an idn below 1 or above ten digits,
  -- so no number is ever made from an empty base. With p_grouped the
  -- number is written in groups ("CC BBBB BBBB ...").
BEGIN
  DECLARE v_base VARCHAR(64);
  DECLARE v_body VARCHAR(24);
  DECLARE v_check INT;
  DECLARE v_nrb VARCHAR(26);
  SET v_base = UPPER(REPLACE(REPLACE(REPLACE(REPLACE(IFNULL(p_base, ''), ' ', ''), '.', ''), '-', ''), CHAR(9), ''));
  IF LEFT(v_base, 2) = 'PL' THEN
    SET v_base = SUBSTRING(v_base, 3);
  END IF;
  IF v_base NOT REGEXP '^[0-9]{26}$' OR p_idn IS NULL OR p_idn < 1 OR p_idn > 9999999999 THEN
    RETURN '';
  END IF;
  SET v_body = CONCAT(SUBSTRING(v_base, 3, 8), SUBSTRING(v_base, 11, 6), LPAD(p_idn, 10, '0'));
  SET v_check = 98 - CAST(MOD(CAST(CONCAT(v_body, '252100') AS DECIMAL(40, 0)), 97) AS INT);
  SET v_nrb = CONCAT(LPAD(v_check, 2, '0'), v_body);
  IF IFNULL(p_grouped, FALSE) THEN
    RETURN CONCAT_WS(' ', LEFT(v_nrb, 2), SUBSTRING(v_nrb, 3, 4), SUBSTRING(v_nrb, 7, 4), SUBSTRING(v_nrb, 11, 4),
                     SUBSTRING(v_nrb, 15, 4), SUBSTRING(v_nrb, 19, 4), SUBSTRING(v_nrb, 23, 4));
  END IF;
  RETURN v_nrb;
END
