CREATE OR REPLACE FUNCTION numdok_contract_draw(p_table VARCHAR(20), p_rodzaj INT, p_magazyn INT)
  RETURNS INT
  NOT DETERMINISTIC MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The next number of a contract kind's series (operdoc group 16,
  -- "Umowy": the counterparties' contract numbers), as numdok_draw gives
  -- it; any other kind is refused, its numbers are given by the saves of
  -- documents only (opng_number_draw).
BEGIN
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.operdoc WHERE rodzaj = p_rodzaj AND MOD(MOD(grupa, 128) + 128, 128) = 16) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer dokumentu nadaje serwer przy zapisie dokumentu.';
  END IF;
  RETURN numdok_draw(p_table, p_rodzaj, p_magazyn);
END
