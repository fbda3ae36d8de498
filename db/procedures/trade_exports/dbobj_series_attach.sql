CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW dbobj_series_attach AS
  -- The files of the series rows the session's person of this connection
  -- works on (_dbobj_series_widzi: his own, and his colleagues' when he
  -- holds the series right): the program reads, stores and replaces them
  -- here, and a row it writes must belong to such a series row (the check
  -- option); other files, and any without a logged session, are neither
  -- seen nor touched. Files are not deleted here (the program's role is
  -- not granted it): they leave with their series row. The rows are the
  -- logon schema's table, where no temporary table of a session stands in.
  SELECT a.idn, a.idnNg, a.FileName, a.Size, a.DateFile, a.Status, a.Descr, a.Content
    FROM @AUTH@.dbobj_series_attach a
   WHERE a.idnNg IN (SELECT s.idn FROM @AUTH@.dbobj_series s JOIN @AUTH@.opng o ON o.GUID = s.GUIDdoc
                      WHERE _dbobj_series_widzi(s.UserGUID, o.ugrpGUID) <> 0)
  WITH CASCADED CHECK OPTION
