CREATE OR REPLACE FUNCTION _ng_e_mine(p_guid VARCHAR(38))
  RETURNS TINYINT
  READS SQL DATA SQL SECURITY DEFINER
  -- 1 when this connection has proved that the edit copy of the document is
  -- its logon session's and the copy is still that session's: the row of the
  -- connection and document under the connection's random key
  -- (_ng_e_owner_key), made by the start of the copy (Opng_E_init) and by
  -- every action's owner check (_ng_e_own). The copy tables' triggers refuse
  -- every other write. Only rows of InnoDB tables are read here: a trigger
  -- that read the sessions (or the server run's table-locked table) would
  -- hold them for the whole statement, and a logon waiting for them would
  -- stop every other station's statement behind it.
BEGIN
  RETURN p_guid IS NOT NULL AND @ng_e_owner_key IS NOT NULL AND EXISTS (
    SELECT 1 FROM @AUTH@._ng_e_owners o JOIN @AUTH@._ng_e_copies c ON c.GUID = o.GUID AND c.session_idn = o.session_idn
     WHERE o.connection_id = CONNECTION_ID() AND o.GUID = p_guid AND o.owner_key = @ng_e_owner_key);
END
