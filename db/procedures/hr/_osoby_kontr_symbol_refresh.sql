CREATE OR REPLACE PROCEDURE _osoby_kontr_symbol_refresh(p_guid VARCHAR(38))
  MODIFIES SQL DATA
  -- Makes the kept symbol (osoby.kontr_symbol) of the persons naming the
  -- counterparty of GUID p_guid again from the counterparty as it stands; a
  -- person whose symbol stands as it was is not written, and the change
  -- time is written as it stands (the column's own ON UPDATE would move it).
BEGIN
  DECLARE v_symbol VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci DEFAULT _osoby_kontr_symbol(p_guid);
  UPDATE @AUTH@.osoby_kontr_symbol SET kontr_symbol = v_symbol, aLocaltime = aLocaltime
   WHERE kontrGUID = p_guid AND NOT (BINARY kontr_symbol <=> BINARY v_symbol);
END
