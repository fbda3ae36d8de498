CREATE OR REPLACE FUNCTION _osoby_kontr_symbol(p_guid VARCHAR(38))
  RETURNS VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci
  NOT DETERMINISTIC READS SQL DATA
  -- The symbol of the counterparty of GUID p_guid (osoby.kontr_symbol), NULL
  -- without one. Read as committed last, with a shared lock (and, without
  -- the row, the gap where it would go): a station changing or adding the
  -- counterparty meanwhile is waited for, never read from an older snapshot.
BEGIN
  DECLARE v_symbol VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci DEFAULT NULL;
  SELECT MAX(K.symbol) INTO v_symbol FROM @AUTH@.kontrah_symbol K WHERE K.GUID = p_guid LOCK IN SHARE MODE;
  RETURN v_symbol;
END
